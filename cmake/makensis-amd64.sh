#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# makensis making a 64-bit installer, for CPack (CPACK_NSIS_EXECUTABLE): CPack hands its own
# options over as one line, where "Target amd64-unicode" would come apart into two.
exec makensis "-XTarget amd64-unicode" "$@"
