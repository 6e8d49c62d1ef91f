{"name": "Unlit/Portal", "mainTexture": "_PortalThemeTex", "properties": {"_Color": [1, 1, 1, 1], "_PortalThemeTex": null}}
