# copy_game FROM TO: a private copy of the game directory to run the game or a tool in, so that
# what it writes (its preferences, screenshots) never lands in the build's game directory, which
# other tests read at the same time. The preferences are left behind: each copy starts afresh.
copy_game() {
  mkdir -p "$2"
  find "$1" -mindepth 1 -maxdepth 1 ! -name tolm.prf ! -name '*.new' -exec cp -r {} "$2/" \;
}
