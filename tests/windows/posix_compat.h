// The few POSIX calls the shared test fixtures use that Windows' C runtime
// lacks, so the same test sources build for both systems. Force-included
// into the shared sources by this folder's CMakeLists.txt.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Makes a fresh folder from a template ending in XXXXXX (its parent made
// first when missing). Returns the template, rewritten to the folder's name,
// or null.
char* mkdtemp(char* pattern);

#ifdef __cplusplus
}
#endif
