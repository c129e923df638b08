#!/usr/bin/env bash
# Installs the Quenlor Vyre API service for the current user and starts it: downloads the release for this
# machine, verifies its checksum, stops whatever holds the service port, registers the service with launchd
# (macOS) or the systemd user instance (Linux) and waits until it answers.
#
# The desktop program sends this script over SSH and runs it as `bash -s -- remote "$HOME/.quenlorvyre"`, with a
# third argument "loopback-only" for a server that the program reaches only through an SSH tunnel.
# Arguments: MODE (default "local"), APP_ROOT (default $HOME/.quenlorvyre) and LISTEN (default: every interface
# on Linux, so that the program can reach the service over the network).
set -euo pipefail

# The user's profile gives the full PATH (package and version managers). Whatever a profile does wrong is
# ignored, including unset variables and failing commands.
set +eu
for profile in "$HOME/.zshrc" "$HOME/.bashrc" "$HOME/.profile"; do
  if [ -f "$profile" ]; then
    # shellcheck disable=SC1090
    source "$profile" 2>/dev/null
  fi
done
set -eu

MODE="${1:-local}"
APP_ROOT="${2:-$HOME/.quenlorvyre}"
DOWNLOAD_BASE='https://download.quenlorvyre.com'
BINARY="$APP_ROOT/quenlor-vyre-api"
PORT=8420
LISTEN_HOST=0.0.0.0
if [ "${3:-}" = "loopback-only" ]; then
  LISTEN_HOST=127.0.0.1
fi

echo "=== Quenlor Vyre API — installing ($MODE) ==="
mkdir -p "$APP_ROOT"

OS=$(uname -s | tr '[:upper:]' '[:lower:]')
ARCH=$(uname -m)
case "$OS-$ARCH" in
  darwin-arm64) PLATFORM="darwin-arm64" ;;
  darwin-x86_64) PLATFORM="darwin-x64" ;;
  linux-x86_64) PLATFORM="linux-x64" ;;
  linux-aarch64) PLATFORM="linux-arm64" ;;
  *)
    echo "ERROR: Unsupported platform $OS-$ARCH"
    exit 1
    ;;
esac
echo "Platform: $PLATFORM"

# The manifest is read as text, fetched once so that the version and the checksum come from the same answer.
# The version is the one inside the "api" member; a manifest without one gives its first "version" member.
first_version() {
  grep -o '"version" *: *"[^"]*"' | head -n 1 | sed 's/.*"\([^"]*\)"$/\1/'
}
MANIFEST=$(curl -sf "$DOWNLOAD_BASE/latest.json" | tr '\n' ' ') || MANIFEST=""
API_MEMBER=$(printf '%s' "$MANIFEST" | grep -o '"api" *: *{[^}]*}' | head -n 1) || API_MEMBER=""
VERSION=$(printf '%s' "$API_MEMBER" | first_version) || VERSION=""
if [ -z "$VERSION" ]; then
  VERSION=$(printf '%s' "$MANIFEST" | first_version) || VERSION=""
fi
if [ -z "$VERSION" ]; then
  echo "ERROR: Could not fetch latest version from $DOWNLOAD_BASE/latest.json"
  exit 1
fi
echo "Version: $VERSION"

DOWNLOAD_URL="$DOWNLOAD_BASE/api/$VERSION/$PLATFORM"
echo "Downloading from $DOWNLOAD_URL..."
if ! curl -fSL -o "$BINARY.tmp" "$DOWNLOAD_URL"; then
  echo "ERROR: Download failed from $DOWNLOAD_URL"
  exit 1
fi

EXPECTED_SHA=$(printf '%s' "$MANIFEST" | grep -o "\"$PLATFORM\" *: *\"[0-9a-f]*\"" | sed 's/.*"\([0-9a-f]*\)"$/\1/') ||
  EXPECTED_SHA=""
if [ -n "$EXPECTED_SHA" ]; then
  ACTUAL_SHA=$({ shasum -a 256 "$BINARY.tmp" 2>/dev/null || sha256sum "$BINARY.tmp" 2>/dev/null || true; } |
    awk '{print $1}')
  if [ "$ACTUAL_SHA" != "$EXPECTED_SHA" ]; then
    echo "ERROR: Checksum mismatch!"
    echo "  Expected: $EXPECTED_SHA"
    echo "  Got:      $ACTUAL_SHA"
    rm -f "$BINARY.tmp"
    exit 1
  fi
  echo "Checksum verified: $ACTUAL_SHA"
else
  echo "WARNING: No checksum available — skipping verification"
fi

# The installed binary is kept until the port is free, to be put back if whatever holds the port will not stop.
if [ -f "$BINARY" ]; then
  ln -f "$BINARY" "$BINARY.previous"
fi
mv "$BINARY.tmp" "$BINARY"
chmod +x "$BINARY"
echo "Binary installed at $BINARY"

# Listeners only: a process merely connected to the port (an SSH tunnel to the service) does not hold it.
port_listeners() {
  lsof -ti "TCP:$PORT" -sTCP:LISTEN 2>/dev/null ||
    ss -tlnp 2>/dev/null | grep ":$PORT " | sed -n 's/.*pid=\([0-9]*\).*/\1/p' ||
    true
}
existing_pid=$(port_listeners)
if [ -n "$existing_pid" ]; then
  echo "Stopping existing process on port $PORT (pid $existing_pid)..."
  # One process number per kill: a single argument holding several numbers would stop none of them.
  for pid in $existing_pid; do
    kill "$pid" 2>/dev/null || true
  done
  sleep 1
  remaining=$(port_listeners)
  for _ in 1 2 3 4; do
    [ -z "$remaining" ] && break
    sleep 1
    remaining=$(port_listeners)
  done
  if [ -n "$remaining" ]; then
    echo "ERROR: Port $PORT is still held by pid $(printf '%s\n' "$remaining" | paste -sd, - | sed 's/,/, /g'), which did not stop"
    if [ -f "$BINARY.previous" ]; then
      mv -f "$BINARY.previous" "$BINARY"
      echo "The previous binary is back in place"
    fi
    exit 1
  fi
fi
rm -f "$BINARY.previous"

if [ "$OS" = "darwin" ]; then
  AGENTS="$HOME/Library/LaunchAgents"
  LOGS="$HOME/Library/Logs/QuenlorVyre"
  PLIST="$AGENTS/com.quenlorvyre.vyre-api.plist"
  mkdir -p "$AGENTS" "$LOGS"
  cat > "$PLIST" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>Label</key>
  <string>com.quenlorvyre.vyre-api</string>
  <key>ProgramArguments</key>
  <array>
    <string>$BINARY</string>
  </array>
  <key>EnvironmentVariables</key>
  <dict>
    <key>VYRE_API_HOST</key>
    <string>127.0.0.1</string>
    <key>VYRE_API_PORT</key>
    <string>$PORT</string>
    <key>VYRE_HOME</key>
    <string>$APP_ROOT</string>
    <key>PATH</key>
    <string>$PATH</string>
  </dict>
  <key>WorkingDirectory</key>
  <string>$APP_ROOT</string>
  <key>KeepAlive</key>
  <true/>
  <key>RunAtLoad</key>
  <true/>
  <key>StandardOutPath</key>
  <string>$LOGS/api-stdout.log</string>
  <key>StandardErrorPath</key>
  <string>$LOGS/api-stderr.log</string>
</dict>
</plist>
PLIST
  launchctl unload "$PLIST" 2>/dev/null || true
  launchctl load "$PLIST"
  echo "Service registered: launchd"
else
  UNITS="$HOME/.config/systemd/user"
  mkdir -p "$UNITS"
  cat > "$UNITS/quenlorvyre-api.service" <<UNIT
[Unit]
Description=Quenlor Vyre API
After=network.target

[Service]
Type=simple
ExecStart=$BINARY
WorkingDirectory=$APP_ROOT
Environment=VYRE_API_HOST=$LISTEN_HOST
Environment=VYRE_API_PORT=$PORT
Environment=VYRE_HOME=$APP_ROOT
Environment=PATH=$PATH
Restart=always
RestartSec=5

[Install]
WantedBy=default.target
UNIT
  systemctl --user daemon-reload
  systemctl --user enable quenlorvyre-api
  systemctl --user restart quenlorvyre-api
  echo "Service registered: systemd"
fi

echo "Waiting for API to start..."
for _ in $(seq 1 15); do
  if curl -sf "http://127.0.0.1:$PORT/api/health" >/dev/null 2>&1; then
    echo "=== Quenlor Vyre API running on port $PORT ==="
    curl -s "http://127.0.0.1:$PORT/api/health" || true
    echo
    exit 0
  fi
  sleep 1
done

echo "ERROR: API did not start within 15 seconds"
echo "Check logs:"
if [ "$OS" = "darwin" ]; then
  echo "  tail -f ~/Library/Logs/QuenlorVyre/api-stderr.log"
else
  echo "  journalctl --user -u quenlorvyre-api -f"
fi
exit 1
