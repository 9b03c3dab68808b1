#include "platform/memory/heap.h"

#include <cstdlib>  // defines __GLIBC__ with the C library that is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Saving a workbook builds and drops a few megabytes of XML nodes and part bytes. glibc
    // would give them back to the system after every save and take them again, page fault by
    // page fault, at the next: on a virtual machine about half the time of a save. Up to 32 MiB
    // freed at the top of the heap stay with the program; a block of 4 MiB or more still comes
    // from the system and goes back to it.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

}  // namespace heap
