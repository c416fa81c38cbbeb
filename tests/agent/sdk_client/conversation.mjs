// Usage: node conversation.mjs KORVANE_AGENT
// The official MCP client, which validates every reply, talks to the built program.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

if (!existsSync(new URL("node_modules/@modelcontextprotocol/sdk", import.meta.url))) {
  console.log(
    "Skipped: the MCP SDK is not installed. scripts/setup fetches it with npm, and goes on without it " +
      "where npm or its registry cannot be reached.",
  );
  process.exit(77);
}
const { Client } = await import("@modelcontextprotocol/sdk/client/index.js");
const { StdioClientTransport } = await import("@modelcontextprotocol/sdk/client/stdio.js");

const root = realpathSync(mkdtempSync(join(tmpdir(), "korvane-")));
const preferred = join(root, "originals");
const client = new Client({ name: "korvane-test", version: "1" });
client.onerror = (error) => {
  console.error(error);
  process.exitCode = 1;
};

try {
  mkdirSync(preferred);
  writeFileSync(join(preferred, "café.txt"), "same");
  writeFileSync(join(root, "copy.txt"), "same");
  writeFileSync(join(root, "other.txt"), "else");

  const args = ["mcp", "--root", root, "--prefer", preferred];
  await client.connect(new StdioClientTransport({ command: process.argv[2], args, env: { HOME: root } }));
  assert.equal(client.getServerVersion().name, "korvane");
  await client.ping();

  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((tool) => tool.name), ["scan_duplicates", "create_cleanup_plan"]);

  for (const { name, annotations } of tools) {
    assert.equal(annotations.readOnlyHint, true);
    const result = await client.callTool({ name, arguments: {} });
    assert.equal(result.isError, false);
    const { groups } = JSON.parse(result.content[0].text);
    assert.deepEqual(
      groups.map((group) => [group.keeper, ...group.candidates].map((file) => file.path)),
      [[join(preferred, "café.txt"), join(root, "copy.txt")]],
    );
    await assert.rejects(client.callTool({ name, arguments: { root: "/" } }), { code: -32602 });
  }
} finally {
  await client.close();
  rmSync(root, { recursive: true });
}
