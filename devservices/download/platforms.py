PLATFORM_KEYS = ("darwin-arm64", "darwin-x64", "linux-x64", "linux-arm64")
