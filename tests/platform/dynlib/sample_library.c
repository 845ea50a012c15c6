/* A tiny shared library for the loader tests: two exported C functions. */
#if defined(_WIN32)
#define SAMPLE_EXPORT __declspec(dllexport)
#else
#define SAMPLE_EXPORT __attribute__((visibility("default")))
#endif

SAMPLE_EXPORT int sample_add(int a, int b) { return a + b; }

SAMPLE_EXPORT const char* sample_name(void) { return "norvex sample"; }
