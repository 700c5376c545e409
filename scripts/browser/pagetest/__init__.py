"""The page's tests in every browser engine: Chromium, Firefox and WebKit.

engines.py starts each engine from Debian's packages and never a browser or
driver that a tool downloaded; server.py serves a build folder on
127.0.0.1; case.py holds PageCase, the one test case class, with the wait
for the window, and main(), which runs a file of checks in the engine its
command line names:

    NAME_test.py --engine chromium|firefox|webkit BUILD_FOLDER [ARGUMENT...]
"""
