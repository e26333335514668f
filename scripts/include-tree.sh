#!/bin/sh
# The compiler launcher of the game's units (CMakeLists.txt), whose flags
# have the compiler print the tree of the files it opens (-H: each file's
# path, after as many dots as it is deep). Keeps that tree beside the
# object as OBJECT.includes, and the dependency file the compile writes (-MF,
# which Ninja takes away once read) as OBJECT.opened, for the layers test
# (tests/common/compiler_includes.h); passes on everything else the
# compiler says, but the list of headers without include guards that GCC
# adds to it at the end.
#
#   scripts/include-tree.sh COMPILER ARGUMENT...
object=
depfile=
previous=
for word in "$@"; do
  case $previous in
    -o) object=$word ;;
    -MF) depfile=$word ;;
  esac
  previous=$word
done
"$@" 2>"$object.said"
status=$?
grep -v '^\.\{1,\} ' "$object.said" | sed '/^Multiple include guards may be useful for:$/,$d' >&2
grep '^\.\{1,\} ' "$object.said" >"$object.includes"
rm -f "$object.said"
[ $status -ne 0 ] || cp "$depfile" "$object.opened" || status=$?
exit $status
