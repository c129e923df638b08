"""OpenRouter stand-in: the model listing and chat completions, with deterministic replies."""
