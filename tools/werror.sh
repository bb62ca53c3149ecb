# shellcheck shell=bash
# shellcheck disable=SC2034 # werror is for the sourcing script
# werror.sh -- sourced by build.sh and web.sh: sets werror to ON, so that
# compiler warnings fail the build, in CI (CI=true) or where VANTOR_WERROR=ON
# asks for it; to OFF otherwise.
werror=OFF
case ${VANTOR_WERROR:-} in
  ON | on | 1 | true) werror=ON ;;
esac
if [ "${CI:-}" = true ]; then
  werror=ON
fi
