#!/bin/bash
# The WhatsApp transport, started by agent-launcher with its settings in the environment.
exec "$VORN_WA_BIN"
