/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_API_URL?: string;
  readonly VITE_SIGNIN_BASE?: string;
  readonly VITE_OPENROUTER_BASE?: string;
  readonly VITE_DOWNLOAD_BASE?: string;
  readonly VITE_BENCH_REPORT_URL?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
