#!/usr/bin/env python3
"""What the payer's bank app does with the QR code of a Pix sale window.

Checks that the decoded text is a valid BR Code on its own terms ("000201"
first, elements of two-digit id and length, Pix account template 26 with the
GUI br.gov.bcb.pix and a location, currency 986, country BR, the amount
expected, element 63 last holding the CRC-16/CCITT-FALSE of every byte
before it), reads the charge at its location (a JWS whose payload names the
txid) and pays it at the PSP sandbox.

Usage: pix_payer.py <decoded text> <amount, e.g. 10.50> <sandbox URL> <CA file>
Prints "pago: <txid>"; exits non-zero with the reason on any fault.
"""
import base64
import json
import ssl
import sys
import urllib.request


def elements(text):
    out, pos = [], 0
    while pos < len(text):
        head = text[pos:pos + 4]
        if len(head) < 4 or not head.isdigit():
            raise ValueError(f"bad element header at {pos}: {text!r}")
        length = int(head[2:])
        value = text[pos + 4:pos + 4 + length]
        if length == 0 or len(value) != length:
            raise ValueError(f"element {head[:2]} shorter than its length: {text!r}")
        out.append((head[:2], value, pos))
        pos += 4 + length
    return out


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return f"{crc:04X}"


def check_brcode(text, amount):
    if not text.startswith("000201"):
        raise ValueError(f"does not start with 000201: {text!r}")
    top = elements(text)
    fields = {ident: value for ident, value, _ in top}
    last_id, last_value, last_pos = top[-1]
    if last_id != "63":
        raise ValueError(f"CRC is not the last element: {text!r}")
    expected = crc16(text[:last_pos + 4].encode("utf-8"))
    if last_value != expected:
        raise ValueError(f"CRC {last_value}, expected {expected}: {text!r}")
    account = {ident: value for ident, value, _ in elements(fields.get("26", ""))}
    if account.get("00", "").lower() != "br.gov.bcb.pix" or "25" not in account:
        raise ValueError(f"no Pix account template with a location: {text!r}")
    elements(fields.get("62", ""))
    for ident, wanted in (("53", "986"), ("58", "BR"), ("54", amount)):
        if fields.get(ident) != wanted:
            raise ValueError(f"element {ident} is {fields.get(ident)!r}, expected {wanted!r}: {text!r}")
    if not fields.get("59") or not fields.get("60"):
        raise ValueError(f"no merchant name or city: {text!r}")
    return account["25"]


def main():
    text, amount, sandbox, ca_file = sys.argv[1:5]
    location = check_brcode(text, amount)
    context = ssl.create_default_context(cafile=ca_file)
    with urllib.request.urlopen("https://" + location, context=context, timeout=30) as answer:
        jws = answer.read().decode("ascii")
    payload = jws.split(".")[1]
    charge = json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))
    txid = charge["txid"]
    request = urllib.request.Request(f"{sandbox}/_sandbox/pagar/{txid}", method="POST", data=b"")
    with urllib.request.urlopen(request, context=context, timeout=30) as answer:
        if answer.status != 200:
            raise ValueError(f"the sandbox did not pay {txid}: {answer.status}")
    print(f"pago: {txid}")


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # the reason goes to the test's output
        print(f"pix_payer: {error}", file=sys.stderr)
        sys.exit(1)
