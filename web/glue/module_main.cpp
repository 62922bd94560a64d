// The module has no main of its own work: the page calls its bindings.
int main() { return 0; }
