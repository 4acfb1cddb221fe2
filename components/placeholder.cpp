// Temporary placeholder.
int morvexComponentsPlaceholder() { return 0; }
