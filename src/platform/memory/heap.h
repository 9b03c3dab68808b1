#pragma once
// How the program's heap treats memory it frees.

namespace heap {

// Keeps memory the program frees for its next use instead of handing it back to the system at
// once, as the Windows heap the old program ran on did. Called first thing at start.
void keepFreedMemory();

}  // namespace heap
