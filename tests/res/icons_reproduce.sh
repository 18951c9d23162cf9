#!/usr/bin/env bash
# The committed icon images are what make_icons.sh draws from the SVG today:
# draws them again into a scratch folder and compares byte for byte.
set -euo pipefail
res_dir=$1
scratch=$2
rm -rf "$scratch"
"$res_dir/make_icons.sh" "$scratch"

status=0
for drawn in "$scratch"/*; do
  committed="$res_dir/icons/$(basename "$drawn")"
  if ! cmp -s "$drawn" "$committed"; then
    echo "$committed differs from what make_icons.sh draws: run it and commit the images"
    status=1
  fi
done
committed_count=$(find "$res_dir/icons" -type f | wc -l)
drawn_count=$(find "$scratch" -type f | wc -l)
if [ "$committed_count" -ne "$drawn_count" ]; then
  echo "res/icons holds $committed_count files, make_icons.sh draws $drawn_count"
  status=1
fi
exit $status
