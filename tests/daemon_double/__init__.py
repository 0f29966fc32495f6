"""A test double of the kelvo daemon: TLS, frames, CBOR, scripted replies, a record of requests."""
