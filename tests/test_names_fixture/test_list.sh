#!/usr/bin/env bash
# A test program's test list as GoogleTest prints it, for the check of test names: a case at
# the length limit and one a character over it; cases that a generator named "1" and "0",
# and a suite whose cases are named by their index alone.
cat <<'LIST'
Plain.
  Test
Fixture/Cases.
  AreNamed/Short  # GetParam() = short
  AreNamed/NameOf100Characters__________________________________________________________  # GetParam() = at the limit
  AreNamed/NameOf101Characters___________________________________________________________  # GetParam() = over the limit
  AreNamed/1  # GetParam() = "1"
  AreNamed/0  # GetParam() = "0"
Fixture/Indexed.
  AreNamedByIndex/0  # GetParam() = a
  AreNamedByIndex/1  # GetParam() = b
LIST
