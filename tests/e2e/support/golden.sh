# Shared by the golden-run scripts (sourced, not a test of its own).
# check_golden EXPECTED-FILE ACTUAL-TEXT LABEL: compares the text with the checked-in file, or
# writes the file when TOLM_UPDATE_GOLDEN=1; sets status=1 on a difference.
check_golden() {
  if [ "${TOLM_UPDATE_GOLDEN:-}" = 1 ]; then
    printf '%s\n' "$2" >"$1"
    echo "wrote $1"
  elif ! diff -u "$1" <(printf '%s\n' "$2"); then
    echo "$3 differs"
    status=1
  fi
}

# check_repeat FIRST-TEXT SECOND-TEXT LABEL: the same file and seed give the same battle every time.
check_repeat() {
  if [ "$2" != "$1" ]; then
    echo "two runs of $3 differ"
    status=1
  fi
}
