/*
 * Calls a function through 32-bit x86 inline assembly, because the argument has to travel in EAX;
 * the second form also inspects registers and stack once the callee returns.
 */
#include "host/call_export.h"

namespace host {

void CallExport(FARPROC fn, HWND hwnd) {
  asm volatile("call *%0" : : "r"(fn), "a"(hwnd) : "ecx", "edx", "memory", "cc");
}

bool CallExportCheckingConvention(FARPROC fn, HWND hwnd) {
  unsigned kept;
  // Function and argument are pushed before the marker values overwrite registers that might hold
  // them. At the call, 0(%esp) is the function, 4(%esp) the argument and 8(%esp) the sentinel; a
  // mismatch jumps to 1 with ECX still zero.
  asm volatile(
      "pushl %%ebp\n\t"
      "pushl %%ebx\n\t"
      "pushl %%esi\n\t"
      "pushl %%edi\n\t"
      "pushl $0x5E5E5E5E\n\t"  // sentinel: a callee that pops arguments would move past it
      "pushl %[arg]\n\t"
      "pushl %[fn]\n\t"
      "movl $0x1BADB001, %%ebx\n\t"
      "movl $0x1BADB002, %%esi\n\t"
      "movl $0x1BADB003, %%edi\n\t"
      "movl $0x1BADB004, %%ebp\n\t"
      "movl 4(%%esp), %%eax\n\t"
      "call *(%%esp)\n\t"
      "xorl %%ecx, %%ecx\n\t"
      "cmpl $0x1BADB001, %%ebx\n\t"
      "jne 1f\n\t"
      "cmpl $0x1BADB002, %%esi\n\t"
      "jne 1f\n\t"
      "cmpl $0x1BADB003, %%edi\n\t"
      "jne 1f\n\t"
      "cmpl $0x1BADB004, %%ebp\n\t"
      "jne 1f\n\t"
      "cmpl $0x5E5E5E5E, 8(%%esp)\n\t"
      "jne 1f\n\t"
      "incl %%ecx\n"
      "1:\n\t"
      "addl $12, %%esp\n\t"
      "popl %%edi\n\t"
      "popl %%esi\n\t"
      "popl %%ebx\n\t"
      "popl %%ebp\n\t"
      : "=&c"(kept)
      : [fn] "r"(fn), [arg] "r"(hwnd)
      : "eax", "edx", "memory", "cc");
  return kept == 1;
}

}  // namespace host
