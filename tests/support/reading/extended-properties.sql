select p.name,
       value = Convert(varchar(8000), p.value),
       level0type =
         case
           when p.type = 1 then 'TYPE'
           else 'USER'
         end,
       level0name =
         case
           when p.type = 1 then (select t.name
                                 from [shop].[dbo].sysusers u,
                                      [shop].[dbo].systypes t
                                      where t.xusertype = p.smallid and
                                            u.uid = t.uid)
           when p.type = 2 then USER_NAME(p.smallid)
           when p.type = 6 then USER_NAME(o.uid)
           else USER_NAME(o.uid)
         end,
       level1type =
         case
           when o.xtype = 'U' then 'TABLE'
           when o.xtype = 'V' then 'VIEW'
           when o.xtype = 'TR' then
             case (select parent.xtype from [shop].[dbo].sysobjects parent where o.parent_obj = parent.id)
               when 'U' then 'TABLE'
               when 'V' then 'VIEW'
               else NULL
             end
           when o.xtype = 'C' then
             case (select parent.xtype from [shop].[dbo].sysobjects parent where o.parent_obj = parent.id)
               when 'U' then 'TABLE'
               when 'FN' then 'FUNCTION'
               when 'TF' then 'FUNCTION'
               else NULL
             end
           when o.xtype = 'F' then 'TABLE'
           when o.xtype = 'P' then 'PROCEDURE'
           when o.xtype = 'R' then 'RULE'
           when o.xtype = 'D' then 'DEFAULT'
           when o.xtype in ('FN', 'TF') then 'FUNCTION'
           else NULL
         end,
       level1name =
         case
           when o.parent_obj <> 0 then (select parent.name from [shop].[dbo].sysobjects parent where o.parent_obj = parent.id)
           else o.name
         end,
       level2type =
         case
           when p.type = 4 then 'COLUMN'
           when p.type = 5 then 'PARAMETER'
           when p.type = 6 then 'INDEX'
           when o.xtype in ('C', 'F') then 'CONSTRAINT'
           when o.xtype = 'TR' then 'TRIGGER'
           else NULL
         end,
       level2name =
         case
           when p.type = 4 and o.xtype <> 'V' then (select top 1 c.name from [shop].[dbo].syscolumns c where c.id = p.id and c.colid = p.smallid and c.offset <> 0 ) -- COLUMN
           when p.type = 4 and o.xtype = 'V' then (select top 1 c.name from [shop].[dbo].syscolumns c where c.id = p.id and c.colid = p.smallid and c.offset = 0 ) -- COLUMN
           when p.type = 5 then (select top 1 c.name from [shop].[dbo].syscolumns c where c.id = p.id and c.colid = p.smallid and c.offset  = 0 ) -- PARAMETER
           when p.type = 6 then i.name
           when o.xtype in ('C', 'F', 'TR') then o.name
           else NULL
         end
from [shop].[dbo].sysproperties p,
     [shop].[dbo].sysindexes i,
     [shop].[dbo].sysobjects o
where p.id *= o.id and
      p.id *= i.id and
      p.smallid *= i.indid
order by p.type desc