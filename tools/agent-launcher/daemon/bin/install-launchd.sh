#!/bin/bash
# Installs the two background agents' settings and (re)starts them as user services.
#
#   VORN_AGENT_MODE=bundled   the application registered R/systemd/<label>.service itself
#   VORN_AGENT_MODE=legacy    this script writes com.vorn.<agent>.service into the user's units
#   (unset)                   as bundled, without the lost-unit report
#   VORN_AGENT_SETTINGS_ONLY=1   write the settings, start nothing (the user switched Vorn off)
#   VORN_INSTALL_FORCE_RELOAD=1  restart the agents even when their settings did not change
#
# Every agent's settings file is <support>/agents/<label>.environment.plist (0600 in a 0700
# folder), written from this environment's agent keys less the control keys. A unit the user
# manager does not know is reported as "not loaded: <label>" and fails the run. Values are
# never printed.
set -u
# "&" in a replacement is the matched text in newer bash; here it is a plain character.
shopt -u patsub_replacement 2>/dev/null || true
umask 077

daemon_dir="$(cd "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd -P)"
resources="$(dirname -- "$daemon_dir")"
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
config_home="${XDG_CONFIG_HOME:-}"
[[ "$config_home" == /* ]] || config_home="$HOME/.config"
support="$data_home/Vorn"
agents="$support/agents"
mode="${VORN_AGENT_MODE:-}"
force="${VORN_INSTALL_FORCE_RELOAD:-0}"

mkdir -p "$agents" && chmod 0700 "$support" "$agents" || { echo "cannot create $agents"; exit 1; }

xml_escape() {
  local text="$1"
  text="${text//&/&amp;}"
  text="${text//</&lt;}"
  text="${text//>/&gt;}"
  printf '%s' "$text"
}

# The agents' keys: what the application computes for them, never its control keys.
agent_keys() {
  compgen -e | LC_ALL=C sort | while read -r key; do
    case "$key" in
      VORN_AGENT_MODE|VORN_AGENT_SETTINGS_ONLY|VORN_INSTALL_FORCE_RELOAD) ;;
      VORN_TEST_CONFIGURATION|VORN_DISABLE_CRASH_LOOP_PROTECTION|VORN_FRAME_LOG) ;;
      VORN_*|COMPOSIO_*|PYTHONPYCACHEPREFIX) printf '%s\n' "$key" ;;
    esac
  done
}

# write_settings <label>: 0 when the file changed, 1 when it is unchanged, 2 on failure.
write_settings() {
  local file="$agents/$1.environment.plist" tmp
  tmp="$(mktemp "$agents/.$1.XXXXXX")" || return 2
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n'
    printf '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
    printf '<plist version="1.0">\n<dict>\n'
    local key
    while read -r key; do
      printf '\t<key>%s</key>\n\t<string>%s</string>\n' "$key" "$(xml_escape "${!key}")"
    done < <(agent_keys)
    printf '</dict>\n</plist>\n'
  } > "$tmp" || { rm -f -- "$tmp"; return 2; }
  chmod 0600 "$tmp"
  if [[ -f "$file" ]] && cmp -s "$tmp" "$file"; then
    rm -f -- "$tmp"
    return 1
  fi
  # -T: a folder at the name is left as it is, not written into.
  mv -fT -- "$tmp" "$file" || { rm -f -- "$tmp"; return 2; }
  return 0
}

write_legacy_unit() {
  local label="$1" script="$2" folder="$config_home/systemd/user"
  mkdir -p "$folder" || return 1
  local tmp
  tmp="$(mktemp "$folder/.$label.XXXXXX")" || return 1
  cat > "$tmp" <<UNIT
[Unit]
Description=Vorn background agent ($label)

[Service]
ExecStart="$resources/agent-launcher" "$daemon_dir/bin/$script" "$label"
Restart=on-failure

[Install]
WantedBy=default.target
UNIT
  chmod 0644 "$tmp" && mv -fT -- "$tmp" "$folder/$label.service" || { rm -f -- "$tmp"; return 1; }
}

failed=0
if [[ "$mode" == "legacy" ]]; then
  labels=(com.vorn.backend com.vorn.whatsapp)
  write_legacy_unit com.vorn.backend backend-agent.sh || { echo "cannot write the unit of com.vorn.backend"; exit 1; }
  write_legacy_unit com.vorn.whatsapp whatsapp-agent.sh || { echo "cannot write the unit of com.vorn.whatsapp"; exit 1; }
  systemctl --user daemon-reload >/dev/null 2>&1
  systemctl --user enable com.vorn.backend.service com.vorn.whatsapp.service >/dev/null 2>&1
else
  labels=(com.vorn.Vorn.backend com.vorn.Vorn.whatsapp)
fi

for label in "${labels[@]}"; do
  write_settings "$label"
  case $? in
    0) changed=1 ;;
    1) changed=0 ;;
    *) echo "cannot write the settings of $label"; failed=1; continue ;;
  esac
  [[ "${VORN_AGENT_SETTINGS_ONLY:-}" == "1" ]] && continue
  load_state="$(systemctl --user show -p LoadState --value "$label.service" 2>/dev/null)"
  if [[ "$load_state" != "loaded" ]]; then
    echo "not loaded: $label"
    failed=1
    continue
  fi
  if [[ "$force" == "1" || "$changed" == "1" ]]; then
    systemctl --user restart "$label.service" >/dev/null 2>&1 || { echo "could not restart $label"; failed=1; }
  else
    systemctl --user start "$label.service" >/dev/null 2>&1 || { echo "could not start $label"; failed=1; }
  fi
done

[[ "$failed" == "0" ]] || exit 1
if [[ "${VORN_AGENT_SETTINGS_ONLY:-}" != "1" && -r "$daemon_dir/.vorn-build-id" ]]; then
  tmp="$(mktemp "$support/.daemon-build-id.XXXXXX")" && {
    cp -- "$daemon_dir/.vorn-build-id" "$tmp" && mv -fT -- "$tmp" "$support/.daemon-build-id" || rm -f -- "$tmp"
  }
fi
exit 0
