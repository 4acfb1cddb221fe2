#pragma once

#include <string_view>

// Checks that keep a library looked up by bare name from being taken from the working directory, a
// place anyone who can hand the program a folder controls.
namespace LibraryLocationCheck {

// True when every directory the dynamic loader would search for a library this program opens by bare
// name is an absolute path. An empty element of LD_LIBRARY_PATH, ".", or any other relative element
// (also in the program's RPATH/RUNPATH) makes the loader search relative to the working directory;
// the list is taken from the loader itself, so it is the one in force, parsed as the loader parses it.
// False also when the loader cannot report its list.
bool loaderSearchIsAbsolute();

// True when path is absolute and names a file whose directory is not the working directory.
bool isOutsideWorkingDirectory(std::string_view path);

} // namespace LibraryLocationCheck
