"""Builds a download-server folder from the API service package.

    build-release --out DIR [--package DIR] [--version V] [--app-version V]
                  [--platforms KEY,KEY] [--pad KEY=MIB ...]

Writes `latest.json`, `api/<version>/<platform>` (an executable Python zip application per platform),
`tools/<platform>.tar.gz`, `openrouter-models.json` and `index.html`.
"""
import argparse
import sys
from pathlib import Path

from download.curated_models import curated_list
from download.download_page import download_page
from download.manifest import build_manifest, dump, sha256_of_file
from download.platforms import PLATFORM_KEYS
from download.tools_archive import build_tools_archive
from download.zipapp_binary import build_binary
from seed.models import load_catalogue, recommended

REPO_ROOT = Path(__file__).resolve().parents[2]
DEFAULT_PACKAGE = REPO_ROOT / "api" / "src" / "vyre_api"
DEFAULT_API_VERSION = "0.1.0"
DEFAULT_APP_VERSION = "0.1.0"
PUBLISHED = "2025-06-01T00:00:00Z"


def build_release(out: Path, package: Path, api_version: str, app_version: str,
                  platforms: list[str], pad_mib: dict[str, int]) -> dict:
    if not (package / "__main__.py").is_file():
        raise SystemExit(f"build-release: {package} is not a package with a __main__.py")
    out.mkdir(parents=True, exist_ok=True)
    checksums = {}
    for platform in platforms:
        binary = out / "api" / api_version / platform
        build_binary(package, binary, api_version, platform, pad_mib.get(platform, 0))
        checksums[platform] = sha256_of_file(binary)
        tools = out / "tools" / f"{platform}.tar.gz"
        tools.parent.mkdir(parents=True, exist_ok=True)
        tools.write_bytes(build_tools_archive(platform))
    manifest = build_manifest(api_version, app_version, checksums, PUBLISHED)
    (out / "latest.json").write_bytes(dump(manifest))
    catalogue = load_catalogue()
    (out / "openrouter-models.json").write_bytes(dump(curated_list(recommended(catalogue), catalogue["updated"])))
    (out / "index.html").write_bytes(download_page(app_version, api_version, platforms))
    return manifest


def _pad_option(text: str) -> tuple[str, int]:
    key, _, size = text.partition("=")
    if key not in PLATFORM_KEYS or not size.isdigit():
        raise argparse.ArgumentTypeError(f"expected PLATFORM=MIB with a known platform, got {text!r}")
    return key, int(size)


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(prog="build-release", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, required=True, help="folder the download server serves")
    parser.add_argument("--package", type=Path, default=DEFAULT_PACKAGE,
                        help="the vyre_api package directory (default: api/src/vyre_api of this repository)")
    parser.add_argument("--version", default=DEFAULT_API_VERSION, help="API service release version")
    parser.add_argument("--app-version", default=DEFAULT_APP_VERSION, help="desktop program version in the manifest")
    parser.add_argument("--platforms", default=",".join(PLATFORM_KEYS), help="comma-separated platform keys")
    parser.add_argument("--pad", type=_pad_option, action="append", default=[], metavar="PLATFORM=MIB",
                        help="grow that platform's binary by MIB mebibytes of stored filler (still runnable)")
    args = parser.parse_args(argv)
    platforms = [key for key in args.platforms.split(",") if key]
    unknown = set(platforms) - set(PLATFORM_KEYS)
    if unknown:
        parser.error(f"unknown platform keys: {', '.join(sorted(unknown))}")
    manifest = build_release(args.out, args.package.resolve(), args.version, args.app_version,
                             platforms, dict(args.pad))
    print(f"built API {manifest['api']['version']} for {', '.join(platforms)} into {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
