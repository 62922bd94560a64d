#!/usr/bin/python3
# Debian's Orca, for one test on its own display and session bus. Orca
# refuses to start while any other Orca of the same user runs, and names its
# process "orca" for that check, so a second suite running at the same time
# would stop this one. Here the check sees only this test's own Orca.
#   orca_alone.py ORCA-ARGUMENTS...
import runpy
import sys

orca = runpy.run_path("/usr/bin/orca", run_name="orca_for_one_test")
main = orca["main"]
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: None
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(main())
