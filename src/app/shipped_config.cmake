# The installed tree's configuration (share/vorn/config.json): the build number, the release key of
# self-update (an Ed25519 public key in base64 that the maintainers' release script signs with) and
# the address of the privacy page the first-run welcome opens. Usable in script mode, so the tests
# write one the way a build does.
#
#   vorn_shipped_config(OUTPUT <file> BUILD <number> UPDATE_KEY <base64> PRIVACY_URL <https address>)
#
# An empty key or address leaves its entry out; a value of the wrong form stops the configuration.
function(vorn_shipped_config)
  cmake_parse_arguments(ARG "" "OUTPUT;BUILD;UPDATE_KEY;PRIVACY_URL" "" ${ARGN})
  string(JSON config SET "{}" "CFBundleVersion" "\"${ARG_BUILD}\"")
  if(NOT "${ARG_UPDATE_KEY}" STREQUAL "")
    string(LENGTH "${ARG_UPDATE_KEY}" length)
    if(NOT length EQUAL 44 OR NOT ARG_UPDATE_KEY MATCHES "^[A-Za-z0-9+/]+=$")
      message(FATAL_ERROR "VORN_UPDATE_PUBLIC_KEY is not a base64 Ed25519 public key (32 bytes)")
    endif()
    string(JSON config SET "${config}" "VornUpdatePublicKey" "\"${ARG_UPDATE_KEY}\"")
  endif()
  if(NOT "${ARG_PRIVACY_URL}" STREQUAL "")
    # An https address without spaces, quotes or backslashes.
    if(NOT ARG_PRIVACY_URL MATCHES "^https://[^/ \t\r\n\"\\\\]+(/[^ \t\r\n\"\\\\]*)?$")
      message(FATAL_ERROR "VORN_PRIVACY_POLICY_URL is not an https address")
    endif()
    string(JSON config SET "${config}" "VornPrivacyPolicyURL" "\"${ARG_PRIVACY_URL}\"")
  endif()
  # Written only when it changed, so that an unchanged configuration rebuilds nothing.
  file(WRITE "${ARG_OUTPUT}.new" "${config}\n")
  file(COPY_FILE "${ARG_OUTPUT}.new" "${ARG_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${ARG_OUTPUT}.new")
endfunction()
