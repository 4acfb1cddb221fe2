// Temporary: keeps the library non-empty until the main window lands.
int morvexAppPlaceholder() { return 0; }
