select ObjectName = o.name,
       ObjectOwner = uo.name,
       o.type,
       Action =
       case
         when p.action = 26  then Convert(char(16), 'REFERENCES')
         when p.action = 193 then Convert(char(16), 'SELECT')
         when p.action = 195 then Convert(char(16), 'INSERT')
         when p.action = 196 then Convert(char(16), 'DELETE')
         when p.action = 197 then Convert(char(16), 'UPDATE')
         when p.action = 198 then Convert(char(16), 'CREATE TABLE')
         when p.action = 203 then Convert(char(16), 'CREATE DATABASE')
         when p.action = 207 then Convert(char(16), 'CREATE VIEW')
         when p.action = 222 then Convert(char(16), 'CREATE PROCEDURE')
         when p.action = 224 then Convert(char(16), 'EXECUTE')
         when p.action = 228 then Convert(char(16), 'BACKUP DATABASE')
         when p.action = 233 then Convert(char(16), 'CREATE DEFAULT')
         when p.action = 235 then Convert(char(16), 'BACKUP LOG')
         when p.action = 236 then Convert(char(16), 'CREATE RULE')
       end,
       ProtectType =
       case
         when protecttype = 204 then Convert(char(13), 'GRANT_W_GRANT')
         when protecttype = 205 then Convert(char(13), 'GRANT')
         when protecttype = 206 then Convert(char(13), 'DENY')
       end,
       SecurityAccount = u.name,
       GrantorName = ug.name,
       ColumnName = c.name
from [shop].[dbo].sysprotects p,
     [shop].[dbo].sysusers u,
     [shop].[dbo].sysusers ug,
     [shop].[dbo].sysusers uo,
     [shop].[dbo].sysobjects o,
     [shop].[dbo].syscolumns c
where p.uid = u.uid and
      p.grantor = ug.uid and
      o.uid = uo.uid and
      p.id = o.id and
      p.id *= c.id and
      (SubString(p.columns, c.colid/8 + 1, 1) & Power(2, c.colid % 8) <> 0) and
      p.id in (select distinct id from [shop].[dbo].syspermissions) and
      o.status >= 0 and
      o.type <> 'S' and
      uo.name <> 'INFORMATION_SCHEMA'
order by u.name, c.name