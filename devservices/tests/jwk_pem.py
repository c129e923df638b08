"""Turns a published JWK into a PEM public key, and a JWS ES256 signature into DER, for `openssl`."""
import base64
import textwrap

RSA_ALGORITHM = bytes.fromhex("300d06092a864886f70d0101010500")
EC_P256_ALGORITHM = bytes.fromhex("301306072a8648ce3d020106082a8648ce3d030107")


def b64url_decode(text: str) -> bytes:
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def _length(size: int) -> bytes:
    if size < 0x80:
        return bytes([size])
    raw = size.to_bytes((size.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(raw)]) + raw


def _tlv(tag: int, body: bytes) -> bytes:
    return bytes([tag]) + _length(len(body)) + body


def _integer(raw: bytes) -> bytes:
    raw = raw.lstrip(b"\0") or b"\0"
    if raw[0] & 0x80:
        raw = b"\0" + raw
    return _tlv(0x02, raw)


def jwk_to_pem(jwk: dict) -> str:
    if jwk["kty"] == "RSA":
        key = _tlv(0x30, _integer(b64url_decode(jwk["n"])) + _integer(b64url_decode(jwk["e"])))
        algorithm = RSA_ALGORITHM
    elif jwk["kty"] == "EC" and jwk["crv"] == "P-256":
        key = b"\x04" + b64url_decode(jwk["x"]) + b64url_decode(jwk["y"])
        algorithm = EC_P256_ALGORITHM
    else:
        raise ValueError(f"unsupported key type {jwk['kty']}")
    der = _tlv(0x30, algorithm + _tlv(0x03, b"\0" + key))
    body = "\n".join(textwrap.wrap(base64.b64encode(der).decode(), 64))
    return f"-----BEGIN PUBLIC KEY-----\n{body}\n-----END PUBLIC KEY-----\n"


def es256_signature_to_der(signature: bytes) -> bytes:
    half = len(signature) // 2
    return _tlv(0x30, _integer(signature[:half]) + _integer(signature[half:]))
