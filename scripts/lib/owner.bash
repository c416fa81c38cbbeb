# Sourced by each command, in the top folder of the tree. Root may run a command in a tree that a user owns, as
# for the tests that mount; whatever it wrote there is given back to that user, the owner of the top folder,
# when the command ends, so that the user's own build carries on.
tree=$PWD
give_back_to_owner() {
  local owner
  owner=$(stat -c %u:%g "$tree")
  if ((EUID == 0)) && [[ $owner != 0:* ]]; then
    find "$tree" -xdev -user 0 -exec chown -h "$owner" {} + || true
  fi
}
trap give_back_to_owner EXIT
