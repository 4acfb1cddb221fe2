// Temporary placeholder.
int morvexPlatformPlaceholder() { return 0; }
