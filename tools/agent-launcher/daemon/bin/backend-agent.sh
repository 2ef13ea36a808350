#!/bin/bash
# The local service, started by agent-launcher with its settings in the environment.
exec "$VORN_PYTHON_BIN" -m vorn.runtime
