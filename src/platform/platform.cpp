// The shared platform library: every layer is linked into it whole.
