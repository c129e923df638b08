// HTML of the sign-in stand-in: the form, the hand-back page and the avatar pictures.
import { createHash } from 'node:crypto';
import { FAULTS } from './jwt.mjs';

const escape = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

const page = (title, body) => `<!doctype html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <title>${escape(title)} · Quenlor Vyre</title>
  <style>
    body { font-family: sans-serif; max-width: 26rem; margin: 4rem auto; color: #222; }
    label { display: block; margin: .8rem 0 .2rem; }
    input, select { width: 100%; padding: .4rem; box-sizing: border-box; }
    button, .open { margin-top: 1.2rem; padding: .5rem 1rem; background: #4f46c9; color: #fff; border: 0; border-radius: 6px; text-decoration: none; display: inline-block; }
    .error { color: #b00020; }
    details { margin-top: 1.2rem; color: #555; }
  </style>
</head>
<body>
${body}
</body>
</html>
`;

const MODES = {
  'sign-in': { title: 'Sign in', heading: 'Sign in to Quenlor Vyre', button: 'Sign in' },
  'sign-up': { title: 'Sign up', heading: 'Create your Quenlor Vyre account', button: 'Create account' },
};

const option = (value, label, selected) =>
  `<option value="${escape(value)}"${value === selected ? ' selected' : ''}>${escape(label)}</option>`;

export function formPage(mode, { name, email, alg, fault, desktop, error }) {
  const m = MODES[mode];
  return page(m.title, `  <h1>${escape(m.heading)}</h1>
  <p>Development sign-in: no password, any name and e-mail address.</p>
  ${error ? `<p class="error">${escape(error)}</p>` : ''}
  <form method="post" action="/auth/${mode}">
    <input type="hidden" name="desktop" value="${desktop ? '1' : ''}">
    <label for="name">Name</label>
    <input id="name" name="name" value="${escape(name)}" autocomplete="name">
    <label for="email">E-mail</label>
    <input id="email" name="email" type="email" value="${escape(email)}" autocomplete="email" required>
    <details>
      <summary>Token options (testing)</summary>
      <label for="alg">Signing algorithm</label>
      <select id="alg" name="alg">${option('RS256', 'RS256', alg)}${option('ES256', 'ES256', alg)}</select>
      <label for="fault">Fault</label>
      <select id="fault" name="fault">${option('', 'none', fault)}${FAULTS.map((f) => option(f, f, fault)).join('')}</select>
    </details>
    <button type="submit">${escape(m.button)}</button>
  </form>
`);
}

export function handBackPage(callbackUrl, displayName) {
  return page('Signed in', `  <h1>Signed in${displayName ? ` as ${escape(displayName)}` : ''}</h1>
  <p>Return to Quenlor Vyre to continue. If it did not open by itself, use the button.</p>
  <a class="open" href="${escape(callbackUrl)}">Open Quenlor Vyre</a>
`);
}

export function avatarSvg(letters) {
  const hue = createHash('sha256').update(letters).digest()[0] * 360 / 256;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <rect width="96" height="96" rx="48" fill="hsl(${Math.round(hue)} 55% 45%)"/>
  <text x="48" y="60" font-family="sans-serif" font-size="38" font-weight="600" fill="#fff" text-anchor="middle">${escape(letters)}</text>
</svg>
`;
}
