// SPDX-License-Identifier: GPL-3.0-or-later
// A test source that its list leaves out.
