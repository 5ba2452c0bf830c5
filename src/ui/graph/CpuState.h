// The processor state the graph's maths depends on. Qt's painter runs wide (AVX) vector code;
// on some processors, maths compiled for the older SSE instructions that runs afterwards while
// the upper halves of the vector registers are still marked in use pays a penalty on every
// instruction, about ten times its own cost. Clearing that state before the maths avoids it.
#pragma once

namespace fenwave {

// Marks the upper halves of the vector registers unused (vzeroupper) on processors with AVX;
// does nothing elsewhere.
void ClearUpperVectorState();

}  // namespace fenwave
