/** The port the API service listens on, wherever it runs. */
export const API_PORT = 8420;

/** The API service on this machine at its default address. */
export const LOCAL_DEFAULT_URL = `http://localhost:${API_PORT}`;
