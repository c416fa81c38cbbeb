/* Scans, compares and removes a copy through the C interface, as a program in strict C11. */
#define _POSIX_C_SOURCE 200809L

#include <korvane/engine.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Evaluates its condition exactly once, which matters because many conditions here do the work
   themselves, such as calling the engine or removing a file. It brings its own block, so its uses
   carry no semicolon. A failure is printed and counted, and the program goes on. */
#define CHECK(condition)                                                                                     \
    if (!(condition)) {                                                                                      \
        fprintf(stderr, "line %d: %s\n", __LINE__, #condition);                                              \
        ++failures;                                                                                          \
    }

static int failures;

typedef struct Findings {
    size_t files;
    size_t sets;
    /* Filled by on_group and handed to df_trash_selected by main. */
    DFChoice choice;
} Findings;

static void on_file(void* context, size_t index, size_t group, const char* path, uint64_t size,
                    int64_t modified_seconds) {
    Findings* findings = context;
    /* Numbers have to arrive as 0, 1, 2 without a gap. The increment happens even when the check
       fails, so it doubles as the count of files. */
    CHECK(index == findings->files++)
    CHECK(group == 0 && path[0] == '/' && size == 4 && modified_seconds > 0)
}

static void on_issue(void* context, const char* path, const char* message) {
    (void)context;
    fprintf(stderr, "%s: %s\n", path, message);
    /* No issue is expected anywhere in this run, so each one counts as a failure. */
    ++failures;
}

static bool on_filter(void* context, const char* path, bool is_directory) {
    (void)context;
    /* Returning true leaves the entry out. The comparison starts at the last slash, so it looks at
       the name alone. */
    return !is_directory && strcmp(strrchr(path, '/'), "/skipped") == 0;
}

static bool on_progress(void* context, size_t done, size_t total) {
    (void)context;
    /* A total of 0 means that the total is not known or that there is nothing to count, so the
       bound is checked just for other totals. */
    CHECK(total == 0 || done <= total)
    return true;
}

static void on_group(void* context, const size_t* indices, size_t count) {
    Findings* findings = context;
    CHECK(count == 2)
    findings->choice = (DFChoice){.file = indices[1], .keeper = indices[0]};
    ++findings->sets;
}

/* Compares the recorded identity, size and times with a fresh stat before removing the file. The
   result tells the engine whether the file is gone, and so whether it counts. */
static bool on_trash(void* context, const char* path, const DFRecordedFile* recorded) {
    (void)context;
    struct stat status;
    CHECK(stat(path, &status) == 0 && recorded->device == status.st_dev && recorded->inode == status.st_ino &&
          recorded->size == (uint64_t)status.st_size && recorded->modified_seconds == status.st_mtim.tv_sec &&
          recorded->modified_nanoseconds == status.st_mtim.tv_nsec &&
          !recorded->changed_since_proof(recorded))
    return remove(path) == 0;
}

static void write_file(const char* name, const char* text) {
    FILE* file = fopen(name, "w");
    /* The order matters: a failed fopen ends the chain before fputs and fclose could be given a
       null pointer. */
    CHECK(file != NULL && fputs(text, file) >= 0 && fclose(file) == 0)
}

int main(void) {
    const char* temporary = getenv("TMPDIR");
    /* An array and not a pointer to a literal, because mkdtemp writes the final name over the X
       characters. */
    char folder[] = "korvane-XXXXXX";
    if (chdir(temporary != NULL ? temporary : "/tmp") != 0 || mkdtemp(folder) == NULL || chdir(folder) != 0) {
        perror("temporary folder");
        return EXIT_FAILURE;
    }
    write_file("a", "same");
    write_file("b", "else");
    write_file("c", "same");
    write_file("skipped", "same");

    Findings findings = {0};
    /* The filter removes "skipped", which leaves three files of 4 bytes. They share one group by
       size, but "b" has other contents, so the comparison finds one set of two. */
    DFScan* scan = df_scan(".", false, &findings, on_file, on_issue, on_filter, on_progress);
    CHECK(scan != NULL && findings.files == 3)
    CHECK(df_check_contents(scan, &findings, on_group, on_issue, on_progress) && findings.sets == 1)
    CHECK(df_trash_selected(scan, NULL, 0, NULL, on_trash, on_issue) == 0)
    CHECK(df_trash_selected(scan, &findings.choice, 1, NULL, on_trash, on_issue) == 1)
    df_free(scan);
    df_free(NULL);

    /* The folder can be removed only if "c" is the one file that went. */
    CHECK(remove("a") == 0 && remove("b") == 0 && remove("skipped") == 0)
    CHECK(chdir("..") == 0 && rmdir(folder) == 0)
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
