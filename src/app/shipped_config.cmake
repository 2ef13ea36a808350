# The installed tree's configuration (share/vorn/config.json): the version and build number, the
# release key of self-update (an Ed25519 public key in base64 that the maintainers' release script
# signs with), the address of the privacy page the first-run welcome opens, and the agents'
# defaults (the hosted proxy, the model service's public address, the model provider). Usable in
# script mode, so the tests write one the way a build does.
#
#   vorn_shipped_config(OUTPUT <file> BUILD <number> [VERSION <x.y.z>] [UPDATE_KEY <base64>]
#                       [PRIVACY_URL <https address>] [PROXY_BASE <https address>]
#                       [ANTHROPIC_PUBLIC_BASE <address>] [AGENT_PROVIDER <name>])
#
# An empty value leaves its entry out; a value of the wrong form stops the configuration. Keys and
# secrets of services are never written here: the user's own config.json or the environment
# carries them.
function(vorn_shipped_config)
  cmake_parse_arguments(ARG "" "OUTPUT;BUILD;VERSION;UPDATE_KEY;PRIVACY_URL;PROXY_BASE;ANTHROPIC_PUBLIC_BASE;AGENT_PROVIDER"
    "" ${ARGN})
  string(JSON config SET "{}" "CFBundleVersion" "\"${ARG_BUILD}\"")
  if(NOT "${ARG_VERSION}" STREQUAL "")
    string(JSON config SET "${config}" "CFBundleShortVersionString" "\"${ARG_VERSION}\"")
  endif()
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
  foreach(entry IN ITEMS "VornDefaultProxyBaseURL=PROXY_BASE=VORN_DEFAULT_PROXY_BASE_URL"
                         "VornAnthropicPublicBaseURL=ANTHROPIC_PUBLIC_BASE=VORN_ANTHROPIC_PUBLIC_BASE_URL"
                         "VornAgentProvider=AGENT_PROVIDER=VORN_AGENT_PROVIDER")
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 key)
    list(GET parts 1 argument)
    list(GET parts 2 option)
    set(value "${ARG_${argument}}")
    if("${value}" STREQUAL "")
      continue()
    endif()
    # Printable ASCII without spaces, quotes or backslashes.
    if(NOT value MATCHES "^[!-~]+$" OR value MATCHES "[\"\\\\]")
      message(FATAL_ERROR "${option} holds a space, a quote, a backslash or a character outside printable ASCII")
    endif()
    string(JSON config SET "${config}" "${key}" "\"${value}\"")
  endforeach()
  # Written only when it changed, so that an unchanged configuration rebuilds nothing.
  file(WRITE "${ARG_OUTPUT}.new" "${config}\n")
  file(COPY_FILE "${ARG_OUTPUT}.new" "${ARG_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${ARG_OUTPUT}.new")
endfunction()
