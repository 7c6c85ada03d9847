#!/usr/bin/env bash
# Runs one Windows program under Wine with a time limit, so that nothing can hang
# a test run (a message box or a crash dialog would wait for ever).
exec timeout -k 5 "${TOVRIC_RUN_TIMEOUT:-150}" wine "$@"
