"""UI templates: filled in below."""


def write_content(content, views, write):
    pass
