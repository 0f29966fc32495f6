// The kelvo command-line client.

int main() { return 0; }
