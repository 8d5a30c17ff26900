/* A stand-in for the companion module: only its folder matters to the
 * library, so it needs no more than one symbol to be a shared object. */
__attribute__((visibility("default"))) int vomr10Companion(void) { return 10; }
