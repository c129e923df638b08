#!/usr/bin/env python3
"""Plays the user's web browser for the first-run test: registered as the default handler for web links, it
loads the sign-in page it is given, fills in and submits the form, and opens the address the website sends
back the way a desktop does (`gio open`), which hands the vyre:// callback to the program.

    sign_in_browser.py STATE_DIR URL

STATE_DIR/choices.json, when present, holds form values the user picks (for example {"fault": "expired"});
every step is appended to STATE_DIR/browser.log."""

import html.parser
import http.client
import json
import os
import subprocess
import sys
import urllib.parse


class FormReader(html.parser.HTMLParser):
    """The action, method and current field values of the first form of a page."""

    def __init__(self):
        super().__init__()
        self.action = None
        self.method = "get"
        self.fields = {}
        self._select = None
        self._done = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if self._done:
            return
        if tag == "form" and self.action is None:
            self.action = attrs.get("action", "")
            self.method = attrs.get("method", "get").lower()
        elif tag == "input" and attrs.get("name"):
            self.fields[attrs["name"]] = attrs.get("value") or ""
        elif tag == "select" and attrs.get("name"):
            self._select = attrs["name"]
            self.fields.setdefault(self._select, "")
        elif tag == "option" and self._select and "selected" in attrs:
            self.fields[self._select] = attrs.get("value") or ""

    def handle_endtag(self, tag):
        if tag == "select":
            self._select = None
        elif tag == "form":
            self._done = True


def request(method, url, body=None):
    parts = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=30)
    target = parts.path + (f"?{parts.query}" if parts.query else "")
    headers = {"Content-Type": "application/x-www-form-urlencoded"} if body is not None else {}
    connection.request(method, target, body=body, headers=headers)
    response = connection.getresponse()
    return response.status, response.getheader("Location"), response.read().decode()


def main(state_dir, url):
    with open(os.path.join(state_dir, "browser.log"), "a", buffering=1) as log:
        return play_the_user(state_dir, url, log)


def play_the_user(state_dir, url, log):
    log.write(f"open {url}\n")
    choices_path = os.path.join(state_dir, "choices.json")
    choices = {}
    if os.path.exists(choices_path):
        with open(choices_path) as file:
            choices = json.load(file)

    status, _, page = request("GET", url)
    form = FormReader()
    form.feed(page)
    if status != 200 or form.action is None or form.method != "post":
        log.write(f"no sign-in form (status {status})\n")
        return 1
    form.fields.update(choices)
    status, location, _ = request("POST", urllib.parse.urljoin(url, form.action),
                                  urllib.parse.urlencode(form.fields))
    log.write(f"submitted {sorted(form.fields)} -> {status} {location}\n")
    if status != 302 or not location:
        return 1
    opened = subprocess.run(["gio", "open", location], capture_output=True, text=True, timeout=60)
    log.write(f"gio open -> {opened.returncode} {opened.stderr.strip()}\n")
    return opened.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
