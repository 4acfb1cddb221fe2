// Temporary placeholder.
int morvexDriverPlaceholder() { return 0; }
