"""Item pictures (placeholder)."""
