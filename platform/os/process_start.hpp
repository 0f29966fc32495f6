#pragma once

// What a program does before anything else.

#include <string>
#include <vector>

namespace platform::os {

// Makes every library that the program or the system loads from now on come from the system's
// own folder, never from the working folder or the program's, where anyone who can write there
// could place a library of a system name. (The program's own imports are loaded before it runs.)
// Called first. The POSIX loader searches neither folder: nothing to do there.
void limit_library_search_to_system_folder();

// The program's command line as system text (see utf16.hpp), the program name first. On Windows
// it is read from the system as UTF-16; `argc` and `argv` are what main was given.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// Makes the standard streams ready for the program's output. Standard output is fully buffered
// whatever it leads to, standard error not at all (buffer_standard_streams). On POSIX a closed
// standard output ends in a write error instead of the SIGPIPE signal. On Windows the streams
// carry bytes unchanged (no line-end translation), and a console shows UTF-8 text and takes
// control sequences where it can; the console's code page is given back when the program ends.
void prepare_standard_streams();

}  // namespace platform::os
