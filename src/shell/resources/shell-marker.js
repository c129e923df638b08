// Tells the interface, before any of its own scripts run, that it is hosted by the desktop shell.
Object.defineProperty(window, 'vyreDesktopShell', { value: true, enumerable: false });
