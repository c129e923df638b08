"""The small HTML page where users fetch the desktop program."""
import html


def download_page(app_version: str, api_version: str, platforms: list[str]) -> bytes:
    rows = "\n".join(
        f'      <li><a href="/api/{html.escape(api_version)}/{html.escape(key)}">API service for {html.escape(key)}</a></li>'
        for key in platforms
    )
    return f"""<!doctype html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <title>Download Quenlor Vyre</title>
  <style>body {{ font-family: sans-serif; max-width: 40rem; margin: 3rem auto; color: #222; }}</style>
</head>
<body>
  <h1>Quenlor Vyre {html.escape(app_version)}</h1>
  <p>The desktop control centre for AI coding agents. This is a development server: it publishes
  the API service releases below, not the desktop program itself.</p>
  <h2>API service {html.escape(api_version)}</h2>
  <ul>
{rows}
  </ul>
  <p><a href="/latest.json">Release manifest</a></p>
</body>
</html>
""".encode()
