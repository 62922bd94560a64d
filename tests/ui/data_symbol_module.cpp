// A shared object whose steps "functions" are data, for steps_module_test:
// calling one would jump into data.
extern "C" {
__attribute__((visibility("default"))) int formulas_steps_text = 1;
__attribute__((visibility("default"))) int formulas_solution_text = 2;
}
