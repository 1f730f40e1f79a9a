#pragma once
// The command line: "tavrinel SUBCOMMAND ..." on Qt's offscreen platform, no
// display needed. Runs the whole program and gives its exit status.
int runCommandLine(int argc, char** argv);
