#!/bin/sh
# A client's sources include only their own headers and the public ones of
# include/: every quoted include must name a file of the client's folder or
# of include/, by its plain name.
# Usage: check_public_includes.sh CLIENT_DIR INCLUDE_DIR
set -eu
client=$1 public=$2
status=0
for source in "$client"/*.cpp "$client"/*.h; do
    for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$source"); do
        if [ ! -f "$client/$header" ] && [ ! -f "$public/$header" ] || [ "${header#*/}" != "$header" ]; then
            echo "$source includes a header that is not public: $header"
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "only public headers are included"
exit $status
