// A shared object without the steps function, for steps_module_test.
extern "C" int formulas_empty_module() { return 0; }
