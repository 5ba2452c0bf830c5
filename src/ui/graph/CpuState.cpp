#include "ui/graph/CpuState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace fenwave {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Compiled for AVX on its own: the rest of the program keeps its baseline instruction set and
// calls this only where the processor has AVX.
__attribute__((target("avx"))) void ZeroUpperHalves() {
  _mm256_zeroupper();
}

}  // namespace

void ClearUpperVectorState() {
  if (__builtin_cpu_supports("avx")) ZeroUpperHalves();
}

#else

void ClearUpperVectorState() {}

#endif

}  // namespace fenwave
