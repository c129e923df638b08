import type { ReactNode } from 'react';

// Line drawings on a 24-unit grid, stroked in the current text colour by Icon.
export const ICONS: Record<string, ReactNode> = {
  command: <path d="M4 6h16M4 12h16M4 18h10" />,
  route: <path d="M5 19h4a3 3 0 0 0 3-3V8a3 3 0 0 1 3-3h5M17 2l3 3-3 3M7 16l-3 3 3 3" />,
  infra: (
    <>
      <rect x="3" y="4" width="18" height="6.5" rx="1.5" />
      <rect x="3" y="13.5" width="18" height="6.5" rx="1.5" />
      <path d="M7 7.25h.01M7 16.75h.01" />
    </>
  ),
  settings: (
    <>
      <circle cx="12" cy="12" r="3" />
      <path d="M12 2.5l1.6 2.3 2.7-.8.5 2.8 2.7.9-.8 2.7L21 12l-2.3 1.6.8 2.7-2.7.9-.5 2.8-2.7-.8L12 21.5l-1.6-2.3-2.7.8-.5-2.8-2.7-.9.8-2.7L3 12l2.3-1.6-.8-2.7 2.7-.9.5-2.8 2.7.8z" />
    </>
  ),
  search: <path d="M11 17a6 6 0 1 0 0-12 6 6 0 0 0 0 12zM20 20l-4.5-4.5" />,
  eye: (
    <>
      <path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z" />
      <circle cx="12" cy="12" r="3" />
    </>
  ),
  plus: <path d="M12 5v14M5 12h14" />,
  file: <path d="M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8zM14 3v5h5" />,
  folder: <path d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z" />,
  cube: <path d="M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12l8-4.5M12 12v9M12 12L4 7.5" />,
  send: <path d="M21 3L10 14M21 3l-7 18-4-7-7-4z" />,
  chevL: <path d="M15 6l-6 6 6 6" />,
  chevR: <path d="M9 6l6 6-6 6" />,
  chevD: <path d="M6 9l6 6 6-6" />,
  git: (
    <>
      <circle cx="6" cy="5.5" r="2" />
      <circle cx="6" cy="18.5" r="2" />
      <circle cx="18" cy="7.5" r="2" />
      <path d="M6 7.5v9M18 9.5c0 4-3 5.5-10.5 7.5" />
    </>
  ),
  sun: (
    <>
      <circle cx="12" cy="12" r="4" />
      <path d="M12 2v2M12 20v2M2 12h2M20 12h2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4" />
    </>
  ),
  moon: <path d="M20 14.5A8 8 0 0 1 9.5 4a8 8 0 1 0 10.5 10.5z" />,
  key: (
    <>
      <circle cx="8" cy="15" r="4" />
      <path d="M11 12l9-9M17 6l3 3M14.5 8.5l2 2" />
    </>
  ),
  bell: <path d="M6 16v-5a6 6 0 0 1 12 0v5l2 2H4zM10 21h4" />,
  bolt: <path d="M13 2L4 14h7l-1 8 9-12h-7z" />,
  docker: (
    <>
      <path d="M2 12h17.5c1 0 2-.6 2.5-1.5.2 5.3-4 9.5-10 9.5-5 0-8-3.2-10-8z" />
      <path d="M5 9h3v3H5zM8 9h3v3H8zM11 9h3v3h-3zM8 6h3v3H8zM11 6h3v3h-3zM14 9h3v3h-3z" />
    </>
  ),
  k8s: (
    <>
      <path d="M12 2.5l8 4v11l-8 4-8-4v-11z" />
      <circle cx="12" cy="12" r="3" />
      <path d="M12 6v3M12 15v3M6.8 9l2.6 1.5M14.6 13.5l2.6 1.5M6.8 15l2.6-1.5M14.6 10.5L17.2 9" />
    </>
  ),
  github: (
    <>
      <path d="M5 3.5l3.5 3h7L19 3.5V12a7 7 0 0 1-14 0z" />
      <path d="M9.5 12v.5M14.5 12v.5M10.5 15.5h3" />
    </>
  ),
  telegram: (
    <>
      <circle cx="12" cy="12" r="9.5" />
      <path d="M6.5 11.5l11-4.5-2 10-3.5-2.5-2 2v-3.5l5.5-4.5" />
    </>
  ),
  retry: <path d="M20 12a8 8 0 1 1-2.35-5.65M20 4v5h-5" />,
  pause: <path d="M9 6v12M15 6v12" />,
  layers: <path d="M12 2.5l9 4.5-9 4.5L3 7zM3 12l9 4.5 9-4.5M3 16.5L12 21l9-4.5" />,
  activity: <path d="M3 12h4l3-8 4 16 3-8h4" />,
  copy: (
    <>
      <rect x="9" y="9" width="11" height="11" rx="2" />
      <path d="M15 9V6a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v7a2 2 0 0 0 2 2h3" />
    </>
  ),
  check: <path d="M5 12.5l4.5 4.5L19 7" />,
  x: <path d="M6 6l12 12M18 6L6 18" />,
  trash: <path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6" />,
  ext: <path d="M14 4h6v6M20 4l-9 9M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5" />,
  grip: (
    <g fill="currentColor" stroke="none">
      <circle cx="9" cy="6" r="1.3" />
      <circle cx="15" cy="6" r="1.3" />
      <circle cx="9" cy="12" r="1.3" />
      <circle cx="15" cy="12" r="1.3" />
      <circle cx="9" cy="18" r="1.3" />
      <circle cx="15" cy="18" r="1.3" />
    </g>
  ),
  panelL: (
    <>
      <rect x="3" y="4" width="18" height="16" rx="2" />
      <path d="M9 4v16" />
    </>
  ),
  panelR: (
    <>
      <rect x="3" y="4" width="18" height="16" rx="2" />
      <path d="M15 4v16" />
    </>
  ),
  filter: <path d="M4 5h16l-6 7.5V19l-4 2v-8.5z" />,
  mic: (
    <>
      <rect x="9" y="3" width="6" height="11" rx="3" />
      <path d="M5 11a7 7 0 0 0 14 0M12 18v3" />
    </>
  ),
  paperclip: (
    <path d="M20 11.5l-8.2 8.2a5 5 0 0 1-7-7L13 4.5a3.4 3.4 0 0 1 4.8 4.8l-8.2 8.2a1.7 1.7 0 0 1-2.4-2.4L14.5 8" />
  ),
  warning: <path d="M12 3.5L2.5 20h19zM12 10v4.5M12 17.5h.01" />,
};
