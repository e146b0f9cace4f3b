"""Screens (placeholder)."""
