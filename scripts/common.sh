# Sourced by the other scripts: stop at the first failure, work from the project's root, prefer our own Node.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export PATH="$PWD/.tools/node_modules/.bin:$PATH"
