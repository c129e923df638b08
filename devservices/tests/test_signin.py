import json
import os
import subprocess
import time
from urllib.parse import parse_qs, urlsplit

from tests.jwk_pem import b64url_decode, es256_signature_to_der, jwk_to_pem
from tests.support import StandinTestCase, fetch


def decode_part(part: str) -> dict:
    return json.loads(b64url_decode(part))


class SignInTest(StandinTestCase):
    def setUp(self):
        self.state = self.temp_dir() / "signin-state"
        self.base = self.start("serve-signin", "--state", str(self.state))

    def submit(self, page: str = "sign-in", base: str | None = None, **fields: str) -> tuple[int, str]:
        """Posts the form with curl, as a browser would; returns the status and redirect target."""
        form = {"name": "Ada Lovelace", "email": "ada@example.com", **fields}
        args = ["curl", "-s", "-o", os.devnull, "-w", "%{http_code} %{redirect_url}"]
        for key, value in form.items():
            args += ["--data-urlencode", f"{key}={value}"]
        args.append(f"{base or self.base}/auth/{page}?desktop=1")
        status, _, location = subprocess.run(args, capture_output=True, text=True, check=True).stdout.partition(" ")
        return int(status), location

    def token_from(self, location: str) -> str:
        parts = urlsplit(location)
        self.assertEqual((parts.scheme, parts.netloc, parts.path), ("vyre", "auth", "/callback"))
        return parse_qs(parts.query)["token"][0]

    def jwks(self, base: str | None = None) -> dict:
        answer = fetch((base or self.base) + "/.well-known/jwks.json")
        self.assertEqual(answer.status, 200)
        return {key["kid"]: key for key in json.loads(answer.body)["keys"]}

    def verifies(self, token: str, jwk: dict) -> bool:
        """Checks the signature with openssl against the published key."""
        header, payload, signature = token.split(".")
        folder = self.temp_dir()
        (folder / "key.pem").write_text(jwk_to_pem(jwk))
        (folder / "input").write_bytes(f"{header}.{payload}".encode())
        raw = b64url_decode(signature)
        (folder / "signature").write_bytes(es256_signature_to_der(raw) if jwk["kty"] == "EC" else raw)
        result = subprocess.run(["openssl", "dgst", "-sha256", "-verify", str(folder / "key.pem"),
                                 "-signature", str(folder / "signature"), str(folder / "input")],
                                capture_output=True, text=True)
        return result.returncode == 0

    def test_pages_offer_a_form_that_posts_name_and_email(self):
        for page in ("sign-in", "sign-up"):
            with self.subTest(page=page):
                answer = fetch(f"{self.base}/auth/{page}?desktop=1")
                html = answer.body.decode()
                self.assertEqual(answer.status, 200)
                self.assertTrue(answer.headers["Content-Type"].startswith("text/html"))
                self.assertIn(f'<form method="post" action="/auth/{page}">', html)
                for field in ('name="name"', 'name="email"', 'name="desktop" value="1"'):
                    self.assertIn(field, html)

    def test_form_submission_redirects_to_the_app_with_a_token_verified_by_the_published_keys(self):
        jwks = self.jwks()
        for page, alg in (("sign-in", "RS256"), ("sign-up", "ES256")):
            with self.subTest(page=page, alg=alg):
                status, location = self.submit(page, alg=alg)
                self.assertEqual(status, 302)
                self.assertEqual(parse_qs(urlsplit(location).query)["name"], ["Ada Lovelace"])
                token = self.token_from(location)
                header, claims = decode_part(token.split(".")[0]), decode_part(token.split(".")[1])
                self.assertEqual(header["alg"], alg)
                self.assertEqual(jwks[header["kid"]]["alg"], alg)
                self.assertTrue(self.verifies(token, jwks[header["kid"]]))
                self.assertRegex(claims["sub"], r"^user_[0-9a-f]+$")
                self.assertEqual((claims["first_name"], claims["last_name"], claims["email"]),
                                 ("Ada", "Lovelace", "ada@example.com"))
                self.assertGreater(claims["exp"], time.time())
                avatar = fetch(claims["image_url"])
                self.assertEqual((avatar.status, avatar.headers["Content-Type"]), (200, "image/svg+xml"))

    def test_same_email_gives_same_user_and_no_name_leaves_name_out(self):
        _, first = self.submit()
        _, second = self.submit(name="")
        self.assertNotIn("name", parse_qs(urlsplit(second).query))
        subs = [decode_part(self.token_from(loc).split(".")[1])["sub"] for loc in (first, second)]
        self.assertEqual(subs[0], subs[1])

    def test_hand_back_page_links_to_the_callback(self):
        answer = fetch(self.base + "/auth/sign-in", "POST", b"name=Ada+Lovelace&email=ada%40example.com")
        self.assertEqual(answer.status, 200, "without desktop=1 the page itself is the answer")
        self.assertIn('href="vyre://auth/callback?token=', answer.body.decode())

    def test_fault_tokens(self):
        jwks = self.jwks()
        for fault in ("expired", "unknown-key", "alg-none", "malformed"):
            with self.subTest(fault=fault):
                status, location = self.submit(fault=fault)
                self.assertEqual(status, 302)
                token = self.token_from(location)
                header_part, payload_part, signature = token.split(".")
                header = decode_part(header_part)
                if fault == "expired":
                    self.assertTrue(self.verifies(token, jwks[header["kid"]]))
                    self.assertLess(decode_part(payload_part)["exp"], time.time())
                elif fault == "unknown-key":
                    self.assertNotIn(header["kid"], jwks)
                    self.assertFalse(any(self.verifies(token, key) for key in jwks.values()
                                         if key["kty"] == "RSA"))
                elif fault == "alg-none":
                    self.assertEqual((header["alg"], signature), ("none", ""))
                else:
                    self.assertTrue(self.verifies(token, jwks[header["kid"]]))
                    with self.assertRaises(ValueError):
                        decode_part(payload_part)

    def test_keys_are_kept_in_the_state_folder_and_reused_by_the_next_start(self):
        _, location = self.submit()
        token = self.token_from(location)
        for pem in self.state.glob("*.pem"):
            self.assertEqual(pem.stat().st_mode & 0o777, 0o600)
        second = self.start("serve-signin", "--state", str(self.state))
        self.assertEqual(self.jwks(second), self.jwks())
        kid = decode_part(token.split(".")[0])["kid"]
        self.assertTrue(self.verifies(token, self.jwks(second)[kid]))

    def test_invalid_submissions_are_refused(self):
        for fields in ({"email": ""}, {"alg": "HS256"}, {"fault": "sometimes"}):
            with self.subTest(fields=fields):
                self.assertEqual(self.submit(**fields)[0], 400)
